#pragma once

#include <QFileDialog>
#include <functional>

namespace vultero::ui {

// The user's Documents folder, or the home folder where there is none:
// where the file dialogs start.
QString documents_folder();

// Qt's own save dialog, so that it speaks Italian whatever the desktop's
// language, that asks its own question before it replaces a file: Qt's is
// gone the moment it is answered, while screen readers still ask about it.
// `file_of` makes the chosen name the file's (adding ".pdf", say).
class SaveDialog : public QFileDialog {
public:
    SaveDialog(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
               std::function<QString(const QString&)> file_of);

    // The file to write, once accepted.
    QString path() const { return path_; }

    // Names for which `in_the_way` is true (a link the writer will not
    // follow, say) are accepted without the question: nothing will replace
    // them, and the writer names them in its warning.
    void set_in_the_way(std::function<bool(const QString&)> in_the_way) {
        in_the_way_ = std::move(in_the_way);
    }

    void accept() override;

private:
    std::function<QString(const QString&)> file_of_;
    std::function<bool(const QString&)> in_the_way_;
    QString path_;
};

}  // namespace vultero::ui
