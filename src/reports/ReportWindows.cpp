/*
 * Links the names of twenty report windows to functions that make them, so that a window can be
 * opened from its name through the registry. The functions only describe how a window is made: it
 * comes into being when its function is called with an owner. One call fills the registry, and it
 * has to come before a window is asked for by name.
 */
#include "reports/ReportWindows.h"

#include "reports/U_Check.h"
#include "reports/U_Corfun.h"
#include "reports/U_Fatura.h"
#include "reports/U_Movdia.h"
#include "reports/U_Pgarqui.h"
#include "reports/U_Pgvende.h"
#include "reports/U_Relan.h"
#include "reports/U_Relexarqu.h"
#include "reports/U_Relextraven.h"
#include "reports/U_Relmed.h"
#include "reports/U_Relobra.h"
#include "reports/U_Relprodu.h"
#include "reports/U_Relvendam.h"
#include "reports/U_Result_dre.h"
#include "reports/U_Relarqui.h"
#include "reports/U_Relcomi.h"
#include "reports/U_Relven.h"
#include "reports/U_Relvenda.h"
#include "reports/U_Relvenp.h"
#include "reports/U_Relvenpro.h"
#include "shell/WindowRegistry.h"

namespace reports {

// Each text must match, letter by letter, the name callers ask for, since the compiler cannot
// check it against the class beside it. A new window needs its header above and a line here.
void registerWindows() {
    // The lambda captures nothing, so it can be kept and called at any later time. Each call makes
    // a new window with the owner passed then.
    shell::registerWindow(QStringLiteral("TF_Relven"), [](QWidget* owner) { return new TF_Relven(owner); });
    shell::registerWindow(QStringLiteral("TF_Pgvende"), [](QWidget* owner) { return new TF_Pgvende(owner); });
    shell::registerWindow(QStringLiteral("TF_Pgarqui"), [](QWidget* owner) { return new TF_Pgarqui(owner); });
    shell::registerWindow(QStringLiteral("TF_Relextraven"), [](QWidget* owner) { return new TF_Relextraven(owner); });
    shell::registerWindow(QStringLiteral("TF_Relexarqu"), [](QWidget* owner) { return new TF_Relexarqu(owner); });
    shell::registerWindow(QStringLiteral("TF_Relmed"), [](QWidget* owner) { return new TF_Relmed(owner); });
    shell::registerWindow(QStringLiteral("TF_Corfun"), [](QWidget* owner) { return new TF_Corfun(owner); });
    shell::registerWindow(QStringLiteral("TF_Result_dre"), [](QWidget* owner) { return new TF_Result_dre(owner); });
    shell::registerWindow(QStringLiteral("TF_Movdia"), [](QWidget* owner) { return new TF_Movdia(owner); });
    shell::registerWindow(QStringLiteral("TF_Fatura"), [](QWidget* owner) { return new TF_Fatura(owner); });
    shell::registerWindow(QStringLiteral("TF_Relan"), [](QWidget* owner) { return new TF_Relan(owner); });
    shell::registerWindow(QStringLiteral("TF_Relobra"), [](QWidget* owner) { return new TF_Relobra(owner); });
    shell::registerWindow(QStringLiteral("TF_Relvendam"), [](QWidget* owner) { return new TF_Relvendam(owner); });
    shell::registerWindow(QStringLiteral("TF_Relprodu"), [](QWidget* owner) { return new TF_Relprodu(owner); });
    shell::registerWindow(QStringLiteral("TF_Relcomi"), [](QWidget* owner) { return new TF_Relcomi(owner); });
    shell::registerWindow(QStringLiteral("TF_Relarqui"), [](QWidget* owner) { return new TF_Relarqui(owner); });
    shell::registerWindow(QStringLiteral("TF_Relvenda"), [](QWidget* owner) { return new TF_Relvenda(owner); });
    shell::registerWindow(QStringLiteral("TF_Relvenp"), [](QWidget* owner) { return new TF_Relvenp(owner); });
    shell::registerWindow(QStringLiteral("TF_Relvenpro"), [](QWidget* owner) { return new TF_Relvenpro(owner); });
    shell::registerWindow(QStringLiteral("TF_Check"), [](QWidget* owner) { return new TF_Check(owner); });
}

} // namespace reports
