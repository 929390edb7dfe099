/*
 * Defines the lazy heap named "array", initialised before any dynamic initialiser runs.
 */
#include "util/zarray.h"

constinit zLazyHeap zArrayHeap("array");
