// A second source file of the plug-in that includes the lamp's header, and so
// registers the lamp once more: the factory must keep one entry without complaint.
#include "lamp.h"
