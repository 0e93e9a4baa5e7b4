#pragma once

// Registers the receivable and day-closing windows under the names the sale screen opens them by.
bool gfbRegisterReceivablesForms();
