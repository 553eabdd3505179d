/*
 * Covers the bands' column settings, item lookup by name and group keys.
 */
#include "platform/report/Band.h"

namespace report {

Band::Band(BandKind kind, double height) : kind_(kind), height_(height) {}

Band::~Band() = default;

// Fewer than one column counts as one.
void Band::setColumns(int columns, double spacingMm) {
    columns_ = columns < 1 ? 1 : columns;
    columnSpacing_ = spacingMm;
}

// With duplicate names the first item added wins; null when none matches.
Item* Band::item(const QString& name) const {
    for (const auto& item : items_)
        if (item->name() == name)
            return item.get();
    return nullptr;
}

GroupHeaderBand::GroupHeaderBand(DataBand& owner, const QString& keyFields, double height)
    : Band(BandKind::GroupHeader, height), owner_(&owner) {
    setKeyFields(keyFields);
}

// Replaces the earlier keys: "A; B;" gives "A" and "B".
void GroupHeaderBand::setKeyFields(const QString& keyFields) {
    keyFields_.clear();
    for (const QString& field : keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        keyFields_ << field.trimmed();
}

} // namespace report
