/*
 * Takes over the receiving window's customer search, changing the object name and letting a double
 * click on the search box close it.
 */
#include "receivables/U_Pesqclira.h"

namespace {

registers::SearchProfile profile() {
    registers::SearchProfile p = receivables::customerSearchProfile();
    p.objectName = QStringLiteral("F_Pesqclira");
    p.editDoubleClickCloses = true;
    return p;
}

} // namespace

TF_Pesqclira::TF_Pesqclira(HandBack handBack, QWidget* owner) : TF_Pesclirec(profile(), std::move(handBack), owner) {}

#include "moc_U_Pesqclira.cpp"
