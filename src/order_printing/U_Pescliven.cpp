/*
 * Copies the chosen customer into the order window that opened the search, or does nothing if that
 * window is gone.
 */
#include "order_printing/U_Pescliven.h"

#include "orders_products/U_Vendas.h"
#include "platform/ui/Edit.h"

#include <QPointer>

TF_Pescliven::TF_Pescliven(TF_Vendas* opener)
    : order_printing::CustomerCardSearch(
          QStringLiteral("F_Pescliven"),
          [window = QPointer<TF_Vendas>(opener)](const QString& code, const QString& name) {
              if (!window)
                  return;
              window->Edit5()->setText(code);
              window->Edit2()->setText(name);
              // Enabled before the focus call, because a disabled box cannot take the focus.
              window->Edit2()->setEnabled(true);
              window->Edit2()->setFocus();
          },
          opener) {}

#include "moc_U_Pescliven.cpp"
