#include "MouseFixture.h"
