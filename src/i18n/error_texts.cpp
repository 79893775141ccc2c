/*
 * Turns failures into sentences for the shop's owner. An exception enters through the second
 * errorText, which tries the known error types before falling back to the exception's own text: a
 * data error goes by its kind through the table, a number that did not parse goes to
 * unreadableNumberText. The sentences kept here get their language from pick. prefixed can then
 * join a sentence to one of the fixed openings, with direction marks keeping the two scripts
 * apart.
 */
#include "error_texts.h"

#include "language_code.h"
#include "text_forms.h"
#include "translations.h"

#include <QHash>

namespace
{
using Kind = DataError::Kind;

// One row of the table, owning nothing: the pointers refer to string literals. Rows are filled by
// position, so two texts swapped in a row would still compile and show the wrong language.
struct Texts {
    const char *ar;
    const char *fr;
    const char *en;
    // Whether the technical detail follows the sentence: where the kind says
    // all (a missing product), it would only add noise.
    bool withDetail;
};

// Every kind has its three sentences. The shop's fixed message for a product
// with no stock left reads the same in every language.
const QHash<Kind, Texts> &table()
{
    // Filled at the first call and only read after that, so iterators into it stay valid. Were a
    // kind entered twice, the later row would silently replace the earlier one.
    static const QHash<Kind, Texts> t = {
        {Kind::Storage,
         {"تعذر قراءة البيانات أو حفظها", "Impossible de lire ou d'enregistrer les données",
          "The data could not be read or saved", true}},
        {Kind::Busy,
         {"ملف البيانات مشغول ببرنامج آخر، أعد المحاولة",
          "Le fichier de données est occupé par un autre programme, réessayez",
          "The data file is busy in another program, try again", true}},
        {Kind::ReadOnly,
         {"لا يمكن الكتابة في ملف البيانات", "Le fichier de données ne peut pas être modifié",
          "The data file cannot be written", true}},
        {Kind::NotSaved,
         {"السجل لم يُحفظ بعد", "L'enregistrement n'a pas encore été sauvegardé", "The record has not been saved yet",
          true}},
        {Kind::ProductNotFound, {"المنتج غير موجود", "Produit introuvable", "Product not found", false}},
        {Kind::SaleNotFound, {"عملية البيع غير موجودة", "Vente introuvable", "Sale not found", false}},
        {Kind::OutOfStock,
         {"المنتج غير متوفر في المخزون", "المنتج غير متوفر في المخزون", "المنتج غير متوفر في المخزون", false}},
        {Kind::BadRecord,
         {"سجل محفوظ لا يمكن قراءته", "Un enregistrement stocké est illisible", "A stored record cannot be read",
          true}},
        {Kind::NotADatabase,
         {"هذا الملف ليس ملف بيانات Tellivan", "Ce fichier n'est pas un fichier de données Tellivan",
          "This file is not a Tellivan data file", true}},
        {Kind::Damaged,
         {"الملف تالف ولا يمكن قراءته كاملاً", "Le fichier est endommagé et ne peut pas être lu en entier",
          "The file is damaged and cannot be read in full", true}},
        {Kind::UnsupportedVersion,
         {"هذا الملف من إصدار من Tellivan لا يعرفه هذا البرنامج",
          "Ce fichier provient d'une version de Tellivan que ce programme ne connaît pas",
          "This file comes from a version of Tellivan that this program does not know", true}},
        {Kind::MissingTable,
         {"ينقص هذا الملف جداول أو أعمدة يحتاجها Tellivan",
          "Il manque à ce fichier des tables ou des colonnes dont Tellivan a besoin",
          "This file lacks tables or columns that Tellivan needs", true}},
        // The file's own fault was said once, when it was refused; every
        // later read or write says only this.
        {Kind::Unusable,
         {"لا يمكن استخدام ملف البيانات", "Le fichier de données ne peut pas être utilisé",
          "The data file cannot be used", false}},
        {Kind::DiskFull,
         {"لا توجد مساحة كافية على القرص", "Il n'y a plus de place sur le disque", "There is no space left on the disk",
          false}},
        {Kind::FolderNotWritable,
         {"لا يمكن الكتابة في هذا المجلد", "Ce dossier ne peut pas être modifié", "This folder cannot be written to",
          false}},
        {Kind::FolderMissing, {"هذا المجلد غير موجود", "Ce dossier n'existe pas", "This folder does not exist", false}},
        {Kind::TooLarge,
         {"الكمية أو المبلغ أكبر مما يمكن أن يحتويه المحل (1000000 وحدة و1000000000 لكل مبلغ على الأكثر)",
          "La quantité ou le montant dépasse ce qu'un magasin peut contenir (au plus 1000000 unités et 1000000000 "
          "par montant)",
          "The quantity or amount is larger than a shop can hold (at most 1000000 units and 1000000000 per amount)",
          false}},
        {Kind::PaymentMismatch,
         {"مجموع الدفعات لا يساوي المبلغ المطلوب بالضبط", "Les paiements ne font pas exactement le total",
          "The payments do not add up to the total exactly", false}},
        {Kind::BelowCost,
         {"السعر أقل من سعر الشراء: يلزم إذن صاحب المحل", "Prix inférieur au prix d'achat : l'accord du gérant est nécessaire",
          "The price is below the purchase price: the owner's consent is needed", false}},
        {Kind::DrawerOpen,
         {"الصندوق مفتوح بالفعل", "La caisse est déjà ouverte", "The drawer is already open", false}},
        {Kind::DrawerClosed,
         {"الصندوق مغلق بالفعل", "La caisse est déjà fermée", "The drawer is already closed", false}},
        {Kind::CreditLimit,
         {"البيع بالدين يتجاوز حد الزبون: يلزم إذن صاحب المحل",
          "La vente à crédit dépasse la limite du client : l'accord du gérant est nécessaire",
          "The sale on account passes the customer's limit: the owner's consent is needed", false}},
        {Kind::BadImei,
         {"رقم IMEI غير صالح: يتكون من 15 رقماً آخرها رقم التحقق",
          "IMEI non valable : il compte 15 chiffres, dont le dernier est la clé de contrôle",
          "Not a valid IMEI: it has 15 digits, the last of them the check digit", true}},
        {Kind::UnitTaken,
         {"هذا الرقم مسجل من قبل في المحل", "Ce numéro est déjà enregistré dans la boutique",
          "This number is already recorded in the shop", true}},
        {Kind::UnitSold,
         {"هذا الجهاز مباع من قبل", "Cet appareil est déjà vendu", "This device has already been sold", true}},
        {Kind::UnitNotFound,
         {"هذا الجهاز غير موجود في المخزون", "Cet appareil n'est pas en stock", "This device is not in stock", true}},
        {Kind::CustomerTaken,
         {"رقم الهاتف هذا مسجل لزبون آخر", "Ce numéro de téléphone appartient déjà à un autre client",
          "This phone number already belongs to another customer", true}},
        {Kind::CustomerNotFound, {"الزبون غير موجود", "Client introuvable", "Customer not found", false}},
        // The detail names the server.
        {Kind::ServerUnreachable,
         {"تعذر الوصول إلى خادم المحل، ولم يُسجَّل أي شيء",
          "Le serveur du magasin est injoignable, rien n'a été enregistré",
          "The shop's server cannot be reached, nothing was recorded", true}},
        {Kind::PasswordRefused,
         {"رفض خادم المحل اسم المستخدم أو كلمة المرور", "Le serveur du magasin a refusé l'utilisateur ou le mot de passe",
          "The shop's server refused the user name or the password", true}},
        {Kind::DatabaseMissing,
         {"قاعدة البيانات هذه غير موجودة على خادم المحل", "Cette base de données n'existe pas sur le serveur du magasin",
          "This database does not exist on the shop's server", true}},
        {Kind::ForeignTables,
         {"قاعدة البيانات هذه تحتوي على جداول ليست من Tellivan",
          "Cette base de données contient des tables qui ne sont pas celles de Tellivan",
          "This database holds tables that are not Tellivan's", true}},
    };
    return t;
}

// Converts only the chosen text, as UTF-8. Placeholders such as %1 pass through untouched for the
// caller to fill.
QString pick(const char *ar, const char *fr, const char *en, const QString &languageCode)
{
    // Another language reads Arabic, the language at start.
    switch (languageOf(languageCode).value_or(Language::Arabic)) {
    case Language::French:
        return QString::fromUtf8(fr);
    case Language::English:
        return QString::fromUtf8(en);
    case Language::Arabic:
        break;
    }
    return QString::fromUtf8(ar);
}
} // namespace

QString errorText(DataError::Kind kind, const QString &languageCode)
{
    const auto it = table().constFind(kind);
    // A kind with no row reads as a storage failure. The recursion ends after one step because
    // Storage has a row; without that row it would call itself endlessly.
    if (it == table().cend())
        return errorText(Kind::Storage, languageCode);
    return pick(it->ar, it->fr, it->en, languageCode);
}

// Goes by the dynamic type, so the exception must arrive by reference as it was thrown: a copy
// made as plain std::exception would lose its type and end at what().
QString errorText(const std::exception &error, const QString &languageCode)
{
    if (const auto *data = dynamic_cast<const DataError *>(&error)) {
        QString text = errorText(data->kind(), languageCode);
        // Looked up again because the sentence came back without its withDetail flag. A kind with
        // no row gets the Storage sentence but no detail, although Storage's own row allows one.
        const auto it = table().constFind(data->kind());
        // Needs both the row's flag and a non-empty detail, so empty parentheses never appear.
        // Busy with "database is locked" ends in "try again (database is locked)"; OutOfStock with
        // the same detail gives its sentence alone.
        if (it != table().cend() && it->withDetail && !data->detail().isEmpty())
            // SQLite's English words in parentheses, isolated as one piece:
            // in an Arabic sentence the brackets and the words would
            // otherwise be reordered around the Arabic.
            text += QStringLiteral(" \u2068(") + data->detail() + QStringLiteral(")\u2069");
        return text;
    }
    if (const auto *parse = dynamic_cast<const ParseError *>(&error)) {
        // With a field the sentence is built in the asked language; without one the error's own
        // description is returned and languageCode has no effect.
        if (!parse->field().isEmpty())
            return unreadableNumberText(parse->field(), parse->typed(), languageCode);
        return parse->description();
    }
    return QString::fromUtf8(error.what());
}

QString unreadableNumberText(const QString &fieldKey, const QString &typed, const QString &languageCode)
{
    // Here pick chooses among the codes themselves, reducing languageCode to "ar", "fr" or "en" by
    // the same rule as the sentences. The field's name is thus asked for in the language of the
    // sentence around it.
    const QString field = getTranslation(fieldKey, pick("ar", "fr", "en", languageCode));
    // Spaces alone count as empty. Other input is quoted below exactly as typed, outer spaces
    // included.
    if (typed.trimmed().isEmpty())
        return pick("خانة «%1» فارغة: أدخل رقماً", "Le champ « %1 » est vide : saisissez un nombre",
                    "%1 is empty: enter a number", languageCode)
            .arg(field);
    // The typed text is isolated (first strong isolate ... pop directional
    // isolate): in the other script it would otherwise set the direction of
    // the whole sentence and put its words out of order.
    const QString isolatedTyped = QChar(0x2068) + typed + QChar(0x2069);
    // The placeholders' numbers tie them to the values, so %2 may stand before %1, as in all three
    // texts. Both values go into one arg call because a chained second call would also search the
    // text inserted by the first; this way a typed "%1" stays as it is.
    return pick("«%2» في خانة «%1» ليس رقماً صالحاً", "« %2 » n'est pas un nombre valable pour « %1 »",
                "\"%2\" is not a valid number for %1", languageCode)
        .arg(field, isolatedTyped);
}

// Adds both marks even around an empty text. A text that already holds an isolate, such as a
// detail in parentheses, nests correctly, since each closing mark ends the latest isolate opened.
QString prefixed(const QString &prefix, const QString &text)
{
    return prefix + QChar(0x2068) + text + QChar(0x2069);
}

QString loadFailurePrefix()
{
    // The colon and the space belong to the opening, as in the two below, because prefixed puts no
    // separator before the text.
    return QStringLiteral("خطأ في تحميل البيانات: ");
}

QString saleFailurePrefix()
{
    return QStringLiteral("خطأ في عملية البيع: ");
}

QString returnFailurePrefix()
{
    return QStringLiteral("خطأ في إرجاع المنتج: ");
}
