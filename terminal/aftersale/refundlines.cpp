#include "refundlines.h"
