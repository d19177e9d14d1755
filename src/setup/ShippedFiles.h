#pragma once

#include <QString>

// Files that come with the program (the report templates, the user guide).
// An installed program finds them under <prefix>/share/hoofmark beside its
// bin folder; a program run from the build folder finds them in the source
// tree.
namespace ShippedFiles {

// The folder of one kind of shipped file ("templates", "help"); empty when
// neither place has it.
QString folder(const QString& kind);

} // namespace ShippedFiles
