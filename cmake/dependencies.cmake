# Every package the suite uses, each found once, here. The programs need
# only the first block; the packages of the tests, benchmarks and developer
# tools are looked for only when those are built, so that a build of the
# programs alone (BUILD_TESTING=OFF) does without them.
include(FeatureSummary)

set(suite_qt_components Core Gui Widgets PrintSupport Sql Charts)
if(BUILD_TESTING OR SUITE_TOOLS)
  list(APPEND suite_qt_components Test)
endif()
find_package(Qt6 REQUIRED COMPONENTS ${suite_qt_components})
# The test file's backup API for "Speichern unter …" is not part of Qt SQL.
find_package(SQLite3 REQUIRED)
find_package(ZXing REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(POPPLER_QT6 REQUIRED IMPORTED_TARGET poppler-qt6)
# The reader: qpdf parses a PDF's objects once (the pages it really holds,
# the images a page draws and their declared sizes), libjpeg-turbo decodes
# JPEG scans scaled and straight to grey, libpng and libtiff decode PNG and
# TIFF scans (libtiff also writes the made-up copier scans of the tests),
# jbig2dec, the decoder of Ghostscript and MuPDF, a compact scan's JBIG2
# pages (poppler 22.12 draws MMR-coded ones with pixels wrong).
pkg_check_modules(QPDF REQUIRED IMPORTED_TARGET libqpdf)
pkg_check_modules(TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)
pkg_check_modules(JBIG2DEC REQUIRED IMPORTED_TARGET jbig2dec)
pkg_check_modules(LIBPNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(LIBTIFF REQUIRED IMPORTED_TARGET libtiff-4)
find_package(ZLIB REQUIRED)
# The results as a spreadsheet (.xlsx).
pkg_check_modules(XLSXWRITER REQUIRED IMPORTED_TARGET xlsxwriter)

# Debian ships OpenCV's CMake files only with the full libopencv-dev; the
# two modules used here are found by hand when those files are missing.
# boegen_opencv carries them for the reader and the made-up scans.
find_package(OpenCV QUIET COMPONENTS core imgproc)
add_library(boegen_opencv INTERFACE)
if(OpenCV_FOUND)
  target_include_directories(boegen_opencv SYSTEM INTERFACE ${OpenCV_INCLUDE_DIRS})
  target_link_libraries(boegen_opencv INTERFACE ${OpenCV_LIBS})
else()
  find_path(boegen_opencv_includes opencv2/imgproc.hpp PATH_SUFFIXES opencv4 REQUIRED)
  find_library(boegen_opencv_core opencv_core REQUIRED)
  find_library(boegen_opencv_imgproc opencv_imgproc REQUIRED)
  target_include_directories(boegen_opencv SYSTEM INTERFACE ${boegen_opencv_includes})
  target_link_libraries(boegen_opencv INTERFACE ${boegen_opencv_imgproc} ${boegen_opencv_core})
endif()

if(BUILD_TESTING)
  find_package(GTest REQUIRED)
  include(GoogleTest)
  include(${CMAKE_CURRENT_LIST_DIR}/test_registration.cmake)
  # Decodes the QR codes of printed sheets in the command line's tests.
  find_program(ZBARIMG_PROGRAM zbarimg REQUIRED)
  # Writes scanner PDFs (one JPEG a page) for the reader's tests, as scanners' software does.
  find_program(IMG2PDF_PROGRAM img2pdf REQUIRED)
  # Read the spreadsheets back as other programs do: Debian's Python with
  # openpyxl (not one of a user's own Pythons earlier on PATH) and LibreOffice.
  find_program(PYTHON3_PROGRAM python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
  find_program(SOFFICE_PROGRAM soffice REQUIRED)
endif()
if(SUITE_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()
