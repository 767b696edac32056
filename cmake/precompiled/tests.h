// The headers of the rules' test programs.
#pragma once

#include "rules.h"

#include <gtest/gtest.h>
