// Methods whose real bodies come with their own subsystems. Each is one line,
// removed from here when its subsystem implements it.
#include <QCoreApplication>

#include "app/form1.h"
