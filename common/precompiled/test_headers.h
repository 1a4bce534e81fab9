// What the tests include most: GoogleTest on top of the windows' headers.
// Qt Test stays out: it defines each test's build folder as a macro, which
// would differ from the one the header was made with.
#pragma once

#include "qt_widgets_headers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
