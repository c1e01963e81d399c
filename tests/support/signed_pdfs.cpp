/*
 * Makes signed test PDFs. signPdf creates an NSS database holding a self-signed certificate in a
 * temporary folder, then either lets pdfsig add an invisible signature or signs a named field
 * itself. In that case qpdf writes a signature dictionary with fixed-width placeholders, cmsutil
 * signs the bytes around /Contents, and the offsets and the hex signature are written over the
 * placeholders without moving any byte. validSignatureCount reads pdfsig's report back.
 */
#include "signed_pdfs.h"

#include "file_bytes.h"
#include "tool_run.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

// The name under which the certificate is stored and then found by cmsutil and pdfsig.
constexpr const char* nickname = "throwaway-signer";
// Room for the signature in /Contents, in bytes (written as twice as many hex digits).
constexpr int signatureRoom = 8192;
// What /ByteRange holds until the ranges are known: as wide as any offset of a test file.
constexpr const char* rangesToCome = "9999999999 9999999999 9999999999";

QString failureOf(const QString& what, const ToolResult& result)
{
    return what + " exited with " + QString::number(result.exitCode) + ": " + QString::fromUtf8(result.output + result.errors);
}

// An NSS database in folder holding a self-signed signing certificate and its key.
QString makeSigner(const QString& folder)
{
    const QString database = "sql:" + folder;
    // An empty password lets the later tools use the key without asking for one.
    ToolResult result = runTool("certutil", {"-N", "-d", database, "--empty-password"});
    if (result.exitCode != 0)
        return failureOf("certutil -N", result);
    QFile noise(QDir(folder).filePath("noise"));
    if (!noise.open(QIODevice::WriteOnly))
        return "cannot write the key's noise";
    // certutil -z reads this file as random seed data for generating the key.
    for (int i = 0; i < 16; ++i)
        noise.write(QByteArray::number(QRandomGenerator::global()->generate()));
    noise.close();
    // -x self-signs the certificate; -k rsa -g 2048 -Z SHA256 choose a 2048-bit RSA key and
    // SHA-256.
    result = runTool("certutil", {"-S", "-d", database, "-n", nickname, "-s", "CN=Throwaway Signer", "-x", "-t", "CTu,u,u",
        "-k", "rsa", "-g", "2048", "-Z", "SHA256", "-v", "2", "-z", noise.fileName(), "--keyUsage", "digitalSignature,nonRepudiation"});
    return result.exitCode == 0 ? QString() : failureOf("certutil -S", result);
}

// The source with the field given a signature dictionary whose /ByteRange and /Contents wait
// for the signature, and the form saying that it holds signatures.
QString prepareSignature(const QString& source, const QString& prepared, const QString& field)
{
    QPDF pdf;
    const QByteArray sourceName = QFile::encodeName(source);
    pdf.processFile(sourceName.constData());
    QPDFObjectHandle form = pdf.getRoot().getKey("/AcroForm");
    QPDFObjectHandle target;
    // Only the top-level /Fields are searched, by /T; when several fields match, the last one
    // wins.
    for (QPDFObjectHandle candidate : form.getKey("/Fields").aitems()) {
        if (candidate.getKey("/T").isString() && candidate.getKey("/T").getUTF8Value() == field.toStdString())
            target = candidate;
    }
    // target stays uninitialised when no field matched.
    if (!target.isInitialized())
        return "no signature field " + field;
    // The /ByteRange holds 0 and three ten-digit placeholders, so the real offsets, padded to the
    // same width, can replace them without shifting the file.
    QPDFObjectHandle signature = pdf.makeIndirectObject(QPDFObjectHandle::parse(std::string(
        "<< /Type /Sig /Filter /Adobe.PPKLite /SubFilter /adbe.pkcs7.detached /ByteRange [0 ") + rangesToCome + "] >>"));
    // 8192 zero bytes, relied on to be written as a hex string of 16384 zero digits, which is the
    // marker signPrepared searches for.
    signature.replaceKey("/Contents", QPDFObjectHandle::newString(std::string(signatureRoom, '\0')));
    target.replaceKey("/V", signature);
    // 3 sets the SignaturesExist and AppendOnly bits of /SigFlags.
    form.replaceKey("/SigFlags", QPDFObjectHandle::newInteger(3));
    const QByteArray preparedName = QFile::encodeName(prepared);
    QPDFWriter writer(pdf, preparedName.constData());
    writer.setStaticID(true);
    writer.write();
    return QString();
}

// Fills the prepared file's /ByteRange and /Contents with a detached signature of every byte
// but the /Contents string, made by cmsutil with the database's certificate.
QString signPrepared(const QString& prepared, const QString& output, const QString& folder)
{
    QByteArray bytes = readFileBytes(prepared);
    // The placeholder is found by its exact text: "<", 16384 zeros, ">".
    const qsizetype contents = bytes.indexOf("<" + QByteArray(2 * signatureRoom, '0') + ">");
    const qsizetype ranges = bytes.indexOf(rangesToCome);
    if (contents < 0 || ranges < 0)
        return "the signature's placeholders are not in the prepared file";
    // after is the offset just past ">": the placeholder is 2 * 8192 digits plus its two brackets.
    const qsizetype after = contents + 2 * signatureRoom + 2;
    // Each number is right-aligned in ten characters, so the text fills exactly the 32 characters
    // of rangesToCome. For example, contents 1000 gives after 1000 + 16384 + 2 = 17386, and a
    // 20000-byte file gives ranges 0 1000 17386 2614.
    const QByteArray filled = QString("%1 %2 %3").arg(contents, 10).arg(after, 10).arg(bytes.size() - after, 10).toLatin1();
    // The replacement has the same length, so contents and after still point at the placeholder.
    bytes.replace(ranges, filled.size(), filled);
    const QString signedPart = QDir(folder).filePath("signed-part");
    const QString signature = QDir(folder).filePath("signature.der");
    // The signed bytes are everything before "<" and after ">", matching the byte range just
    // written.
    if (!writeFileBytes(signedPart, bytes.left(contents) + bytes.mid(after)))
        return "cannot write the signed bytes";
    // -S makes a signed CMS message and -T leaves the content out of it, as a detached signature
    // needs.
    const ToolResult result = runTool("cmsutil", {"-S", "-T", "-G", "-Y", "NONE", "-N", nickname, "-d", "sql:" + folder,
        "-i", signedPart, "-o", signature});
    const QByteArray hex = readFileBytes(signature).toHex();
    // No signature at all, or one longer than the 16384 digits of room, counts as a failure.
    if (result.exitCode != 0 || hex.isEmpty() || hex.size() > 2 * signatureRoom)
        return failureOf("cmsutil -S", result);
    // Written just after "<" over the leading zeros; the rest of the zeros stay as padding, so the
    // file length and every offset are unchanged.
    bytes.replace(contents + 1, hex.size(), hex);
    return writeFileBytes(output, bytes) ? QString() : "cannot write " + output;
}

} // namespace

QString signPdf(const QString& source, const QString& output, const QString& field)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        return "no temporary folder";
    // The database is made first because both ways of signing use it.
    if (const QString failure = makeSigner(folder.path()); !failure.isEmpty())
        return failure;
    if (field.isEmpty()) {
        const ToolResult result = runTool("pdfsig", {"-nssdir", "sql:" + folder.path(), "-nick", nickname, "-add-signature", source, output});
        return result.exitCode == 0 ? QString() : failureOf("pdfsig", result);
    }
    const QString prepared = folder.filePath("prepared.pdf");
    if (const QString failure = prepareSignature(source, prepared, field); !failure.isEmpty())
        return failure;
    return signPrepared(prepared, output, folder.path());
}

int validSignatureCount(const QString& pdf)
{
    const ToolResult result = runTool("pdfsig", {"-nocert", pdf});
    const QString report = QString::fromUtf8(result.output);
    // Checked before the exit code, so an unsigned file counts as zero signatures whatever
    // pdfsig's exit status.
    if (report.contains("does not contain any signatures"))
        return 0;
    if (result.exitCode != 0)
        return -1;
    // The count is the number of "Signature Validation:" lines, returned only when every one of
    // them says the signature is valid. For example, two lines with one valid give -1, and no
    // lines give 0.
    const int signatures = int(report.count("Signature Validation:"));
    return report.count("Signature Validation: Signature is Valid.") == signatures ? signatures : -1;
}
