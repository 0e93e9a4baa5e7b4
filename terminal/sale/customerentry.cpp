#include "customerentry.h"
