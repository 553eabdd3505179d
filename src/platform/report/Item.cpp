#include "platform/report/Item.h"

namespace report {

Item::~Item() = default;

} // namespace report
