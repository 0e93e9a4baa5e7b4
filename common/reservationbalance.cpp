#include "reservationbalance.h"
