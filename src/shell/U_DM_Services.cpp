#include "shell/U_DM.h"

// The shared datasets and services are made here once the connections exist.
void TDM::createServices() {}
