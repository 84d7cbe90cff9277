#pragma once

#include <QWidget>
#include <array>

#include "vultero/calculate.hpp"

class QLineEdit;

namespace vultero::ui {

class ResultLabel;

// The program's only window: twelve input fields, the button "Calcola" and
// thirteen result boxes, all at fixed places.
class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);

    const Quantities& quantities() const { return quantities_; }

public slots:
    // What "Calcola" does: runs the calculation and reports why it stopped.
    void calculate();

protected:
    void changeEvent(QEvent* event) override;

private:
    void build();
    void colour_result_boxes();
    void report(const Outcome& outcome);

    Quantities quantities_;
    std::array<QLineEdit*, input_field_count> inputs_{};
    std::array<ResultLabel*, result_box_count> boxes_{};
};

// The font of every control: "MS Sans Serif" 8.25 pt bold where installed,
// otherwise Liberation Sans bold, whose widths are close to it.
QFont control_font();

}  // namespace vultero::ui
