#pragma once

// The main window of a start whose data module did not connect: it closes at once, ending the
// program. Returns how many times it closed (1), any message it shows going to the scripted UI.

#include "shell/U_Abertura.h"
#include "shell/U_DM.h"
#include "support/ScriptedUi.h"

#include <QSignalSpy>

namespace testsupport {

inline int mainWindowClosings(TDM& dm) {
    setDM(&dm);
    int closings = 0;
    {
        TF_Abertura window;
        QSignalSpy closed(&window, &TF_Abertura::closed);
        window.show();
        settle();
        closings = static_cast<int>(closed.count());
    }
    setDM(nullptr);
    return closings;
}

} // namespace testsupport
