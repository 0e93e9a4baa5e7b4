#include "transfers.h"
