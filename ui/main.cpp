#include <QApplication>

#include "form1.hpp"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vultero::ui::Form1 form;
    QApplication::setWindowIcon(form.windowIcon());
    form.show();
    return QApplication::exec();
}
