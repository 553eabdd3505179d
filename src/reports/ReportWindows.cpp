#include "reports/ReportWindows.h"

#include "reports/U_Corfun.h"
#include "reports/U_Pgarqui.h"
#include "reports/U_Pgvende.h"
#include "reports/U_Relexarqu.h"
#include "reports/U_Relextraven.h"
#include "reports/U_Relmed.h"
#include "reports/U_Relven.h"
#include "shell/StandInWindows.h"

namespace reports {

void registerWindows() {
    shell::registerWindow(QStringLiteral("TF_Relven"), [](QWidget* owner) { return new TF_Relven(owner); });
    shell::registerWindow(QStringLiteral("TF_Pgvende"), [](QWidget* owner) { return new TF_Pgvende(owner); });
    shell::registerWindow(QStringLiteral("TF_Pgarqui"), [](QWidget* owner) { return new TF_Pgarqui(owner); });
    shell::registerWindow(QStringLiteral("TF_Relextraven"), [](QWidget* owner) { return new TF_Relextraven(owner); });
    shell::registerWindow(QStringLiteral("TF_Relexarqu"), [](QWidget* owner) { return new TF_Relexarqu(owner); });
    shell::registerWindow(QStringLiteral("TF_Relmed"), [](QWidget* owner) { return new TF_Relmed(owner); });
    shell::registerWindow(QStringLiteral("TF_Corfun"), [](QWidget* owner) { return new TF_Corfun(owner); });
}

} // namespace reports
