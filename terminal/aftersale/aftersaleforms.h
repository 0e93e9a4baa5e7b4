#pragma once

// Registers the after-sale windows under the names the sale screen opens them by.
bool gfbRegisterAfterSaleForms();
