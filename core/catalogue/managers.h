#pragma once

#include "catalogue/asset_reader.h"
