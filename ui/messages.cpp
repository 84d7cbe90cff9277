#include "messages.hpp"

#include <QMessageBox>
#include <QTimer>
#include <chrono>

#include "form_layout.hpp"
#include "qt_text.hpp"

namespace vultero::ui {
namespace {

// A caption as a name inside a sentence: single blanks, no trailing ":" or "?".
QString caption_name(std::string_view caption) {
    QString text = qstr(caption).simplified();
    while (text.endsWith(u':') || text.endsWith(u'?')) text = text.chopped(1).trimmed();
    return text;
}

QString step_name(Step step) {
    if (const auto box = shown_in(step)) return caption_name(layout::caption_of(name(*box)));
    switch (step) {
    case Step::Formula1: return QStringLiteral("calore del gasolio per l'acqua calda");
    case Step::Formula2: return QStringLiteral("MWh del gasolio per l'acqua calda");
    case Step::Formula5: return QStringLiteral("MWh del gasolio per il riscaldamento");
    default: return qstr(name(step));
    }
}

QString kind_name(FaultKind kind) {
    switch (kind) {
    case FaultKind::DivisionByZero: return QStringLiteral("divisione per zero");
    case FaultKind::InvalidOperation: return QStringLiteral("operazione non valida");
    case FaultKind::Overflow: return QStringLiteral("risultato troppo grande");
    }
    return {};
}

}  // namespace

QString fault_message(const ArithmeticFault& fault) {
    return QStringLiteral("Errore aritmetico (%1) nel calcolo di «%2».\n\n"
                          "Il calcolo si è fermato: i risultati seguenti non sono stati aggiornati. "
                          "Controllare i dati inseriti.")
        .arg(kind_name(fault.kind), step_name(fault.step));
}

QString input_message(const InvalidInput& invalid) {
    const QString field = caption_name(layout::caption_of(name(invalid.field)));
    QString problem;
    switch (invalid.error) {
    case InputError::Empty: problem = QStringLiteral("Il campo «%1» è vuoto.").arg(field); break;
    case InputError::Malformed: problem = QStringLiteral("Il campo «%1» non contiene un numero valido.").arg(field); break;
    case InputError::TooLarge: problem = QStringLiteral("Il numero nel campo «%1» è troppo grande.").arg(field); break;
    }
    return problem + QStringLiteral("\n\nScrivere un numero come 0.6 oppure 0,6.");
}

void warn(QWidget* parent, const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Warning, qstr(layout::window_title), text, QMessageBox::Ok, parent);
    box->exec();
    // Screen readers go on asking about a message's parts for a while after
    // it closes (Orca 48 does, hundreds of times); while it lives, Qt
    // answers them instead of warning that they are gone.
    QTimer::singleShot(std::chrono::seconds(10), box, &QObject::deleteLater);
}

}  // namespace vultero::ui
