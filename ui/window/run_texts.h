// The texts of the message boxes a run can show, which the window's behaviour shows
// (behaviour/run_texts.h).
#pragma once

#include "behaviour/run_texts.h"
