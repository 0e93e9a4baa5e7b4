#include "slipdeletion.h"
