// The day it is on the host, in the user's time zone.
#pragma once

#include "kombi/base/date.h"

namespace kombi {

Date host_today();

}  // namespace kombi
