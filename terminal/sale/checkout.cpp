#include "checkout.h"
