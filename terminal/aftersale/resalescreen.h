#pragma once

#include "openorder.h"

class frmSale01;
class TerminalSession;

// Puts the re-sold order `created` on the sale screen as its open order: head, lines, alteration
// lines and parcel, the first line selected, the totals recomputed. Called only after the
// re-sale's commit; false (after a message) leaves the screen as it was.
bool gfShowResaleOnSaleScreen(const TerminalSession& session, frmSale01& screen, const OrderKey& created);
