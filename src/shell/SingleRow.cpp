/*
 * Leaves a dataset editing its first row or a newly appended one; posting the change is the
 * caller's part.
 */
#include "shell/SingleRow.h"

#include "platform/db/Query.h"

namespace shell {

void editFirstRow(db::Query& dataset, int keyWhenEmpty) {
    // An edit already under way is kept, whatever row it stands on.
    if (dataset.isEditing())
        return;
    if (dataset.isEmpty()) {
        dataset.append();
        dataset.fieldByName(QStringLiteral("CODIGO")).setAsInteger(keyWhenEmpty);
        return;
    }
    dataset.first();
    dataset.edit();
}

} // namespace shell
