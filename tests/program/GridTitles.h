#pragma once

#include <QStringList>

class QDialog;

namespace programtest {

// The titles of the window's visible lists that are cut, or that are the name their column is
// stored under (DESCRI, VL_VENDA, COD_GRU) rather than a title in the shop's words, but for the
// few the window is given so; each as "list.title (why)".
QStringList faultyGridTitles(QDialog& window);

} // namespace programtest
