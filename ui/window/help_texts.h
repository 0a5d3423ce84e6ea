// The sentences of the help line, which the window's behaviour writes (behaviour/help_texts.h).
#pragma once

#include "behaviour/help_texts.h"
