#pragma once

namespace reports {

// Puts the report windows built here in the place of their stand-ins (the program's start).
void registerWindows();

} // namespace reports
