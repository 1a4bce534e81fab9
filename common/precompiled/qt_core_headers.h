// The Qt Core headers that most files include, and the standard library,
// for the libraries without widgets. Whole modules (<QtCore>) would make a
// header of hundreds of megabytes that every file then has to load.
#pragma once

#include "standard_headers.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QVariant>
