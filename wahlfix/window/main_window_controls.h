#pragma once
// The generated controls of the designer window, for code that drives the
// window from outside (tests, benchmark).

#include "main_window.h"

#include "ui_main_window.h"
