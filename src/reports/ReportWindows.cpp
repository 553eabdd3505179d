#include "reports/ReportWindows.h"

#include "reports/U_Relven.h"
#include "shell/StandInWindows.h"

namespace reports {

void registerWindows() {
    shell::registerWindow(QStringLiteral("TF_Relven"), [](QWidget* owner) { return new TF_Relven(owner); });
}

} // namespace reports
