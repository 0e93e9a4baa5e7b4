#include "reservations.h"
