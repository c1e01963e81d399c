/*
 * Defines the single shared settings object, with each member starting at its default.
 */
#include "core/globals.h"

GlobalsState Globals;
