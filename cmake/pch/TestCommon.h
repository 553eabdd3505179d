// The precompiled header of the test programs: what the tree's files share, and GoogleTest.
#pragma once

#include "QtCommon.h"

#include <gtest/gtest.h>
