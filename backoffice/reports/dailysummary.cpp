#include "dailysummary.h"
