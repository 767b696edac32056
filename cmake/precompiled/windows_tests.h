// The headers of the windows' test programs.
#pragma once

#include "windows.h"

#include <gtest/gtest.h>
