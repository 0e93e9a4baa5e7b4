#include "salesreports.h"
