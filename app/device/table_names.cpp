/*
 * Names a table for progress texts; every kind but CountUp reads as count down.
 */
#include "device/table_names.h"

const char* tableWords(TableKind kind) { return kind == TableKind::CountUp ? "count up" : "count down"; }
