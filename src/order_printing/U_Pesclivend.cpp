/*
 * Copies the chosen customer's code and name into the two boxes given by the opener, skipping
 * either one if it has been destroyed by then.
 */
#include "order_printing/U_Pesclivend.h"

#include <QLineEdit>
#include <QPointer>

TF_Pesclivend::TF_Pesclivend(QLineEdit* customerCode, QLineEdit* customerName, QWidget* opener)
    : order_printing::CustomerCardSearch(
          QStringLiteral("F_Pesclivend"),
          [code = QPointer<QLineEdit>(customerCode), name = QPointer<QLineEdit>(customerName)](const QString& c, const QString& n) {
              if (code)
                  code->setText(c);
              if (name)
                  name->setText(n);
          },
          opener) {}

#include "moc_U_Pesclivend.cpp"
