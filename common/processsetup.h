#pragma once

// Process-wide settings that every program of ours applies first thing in main().
// Query results are fetched whole into memory: with glibc's default thresholds each large result
// is mapped, faulted in page by page and handed back to the system when freed, which costs more
// than reading it. Keep freed memory for the next result instead.
void gsSetupProcess();
