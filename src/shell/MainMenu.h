#pragma once

#include "shell/CallerFlags.h"

#include <array>
#include <vector>

namespace shell {

// What an entry of the main menu or toolbar tests before it does anything.
enum class EntryRight {
    None,
    Position,       // one position of the user's rights string
    Administrator,  // MASTER alone
    SupportMode,    // support mode switched on
};

// The refusal an entry shows.
enum class RefusalText {
    Standard,   // "Usuário Não Autorizado..., Acesso Negado..."
    Suppliers,  // "Usuário Não Autorizado, Acesso Negado..."
    Misspelt,   // "Usuário Não Atuorizado..., Acesso Negado..."
    Denied,     // "Acesso Negado"
};

// What an entry does once its right is granted.
enum class EntryAction {
    Nothing,          // tests its right (and writes its flags) only
    Classic,          // creates its window owned by the main window, shows it modally, releases it
    Newer,            // brings its window to the front when it exists; otherwise as Classic, owned by
                      // the application; refusals in an "Atenção" box
    Fresh,            // a new window owned by the application at every choice
    ProductionOrder,  // the production-order window or, by PARAM.ENTREGA, the delivery window
    Backup,           // starts the configured backup program
    SupportSwitch,    // switches support mode off, or opens the support login
    Exit,             // closes the main window (with a question from the menu)
};

// A caller flag an entry writes, before its rights test or after it.
struct FlagWrite {
    QString CallerFlags::*flag = nullptr;
    const char* value = "";
    bool beforeTest = false;
};

// One entry of the main menu or toolbar.
struct MainMenuEntry {
    const char* path = "";          // captions from the top menu down, joined by '|'; toolbar buttons
                                    // are "Toolbar|" and the button's caption
    const char* name = "";          // the item's name where other parts of the system refer to it
    EntryRight right = EntryRight::None;
    int position = 0;
    RefusalText refusal = RefusalText::Standard;
    EntryAction action = EntryAction::Nothing;
    const char* window = "";        // class of the window it opens
    std::array<FlagWrite, 2> flags{};
    bool hidden = false;            // defined invisible; nothing shows it
    bool disabled = false;          // defined disabled
    bool separatorBefore = false;
    const char* hint = "";
};

// The top menus, left to right ("Sair" is an entry of its own without a submenu).
const std::vector<const char*>& topMenus();
// Every entry of the main menu, in menu order, and of the toolbar, left to right.
const std::vector<MainMenuEntry>& mainMenuEntries();
const std::vector<MainMenuEntry>& toolbarEntries();

} // namespace shell
