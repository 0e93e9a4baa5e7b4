#include "unitprices.h"
