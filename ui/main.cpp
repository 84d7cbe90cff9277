#include <QApplication>

#include "form1.hpp"
#include "qt_translation.hpp"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vultero::ui::install_qt_translation(app);
    vultero::ui::Form1 form;
    QApplication::setWindowIcon(form.windowIcon());
    form.show();
    return QApplication::exec();
}
