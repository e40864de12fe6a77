// Prints the stored (scrambled) form of a password for the settings file,
// as the client writes it with "remember the password" set.
#include "core/fscrypt.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2 || arguments.at(1).isEmpty()) {
        QTextStream(stderr) << "usage: vastrel-scramble PASSWORD\n";
        return 2;
    }
    QTextStream(stdout) << ScramblePassword(arguments.at(1)) << '\n';
    return 0;
}
