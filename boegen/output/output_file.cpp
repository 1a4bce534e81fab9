#include "output_file.h"

#include "output_path_check.h"

#include "files/system_reason.h"

#include <cerrno>

#include <unistd.h>

namespace boegen::output {

namespace {

constexpr qsizetype kBufferBytes = 64 * 1024;

} // namespace

// Collects the bytes and writes them to the temporary file itself, so that
// every failed write is seen with its reason (Qt's buffered file forgets the
// error number). The first failure is kept; later writes are refused.
class OutputFile::CheckedDevice : public QIODevice {
public:
    explicit CheckedDevice(int descriptor) : descriptor_(descriptor) { open(QIODevice::WriteOnly); }

    bool isSequential() const override { return true; }
    // Writes what is collected; false (with Error()) when that failed.
    bool WriteBuffer()
    {
        qsizetype done = 0;
        while (failure_ == 0 && done < buffer_.size()) {
            const ssize_t written =
                ::write(descriptor_, buffer_.constData() + done, static_cast<size_t>(buffer_.size() - done));
            if (written > 0)
                done += written;
            else if (written < 0 && errno != EINTR)
                failure_ = errno;
            else if (written == 0)
                failure_ = EIO;
        }
        buffer_.clear();
        return failure_ == 0;
    }
    int Error() const { return failure_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override
    {
        if (failure_ != 0)
            return -1;
        buffer_.append(data, static_cast<qsizetype>(length));
        if (buffer_.size() >= kBufferBytes && !WriteBuffer())
            return -1;
        return length;
    }

private:
    int descriptor_;
    QByteArray buffer_;
    int failure_ = 0;
};

OutputFile::OutputFile(const QString& path) : path_(path), file_(path)
{
    CheckOutputPath(path_);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw OutputFileError(path_, common::SystemReasonText(file_.errorString()));
    device_ = std::make_unique<CheckedDevice>(file_.handle());
}

OutputFile::~OutputFile()
{
    Cancel();
}

QIODevice& OutputFile::Device()
{
    return *device_;
}

void OutputFile::Write(const QByteArray& bytes)
{
    if (device_->write(bytes) != bytes.size())
        Fail(device_->Error());
}

void OutputFile::Fail(int errorNumber)
{
    Cancel();
    throw OutputFileError(path_, WriteFailureReason(errorNumber));
}

void OutputFile::Commit()
{
    // The last bytes reach the disk only now; a full disk may show here.
    if (!device_->WriteBuffer())
        Fail(device_->Error());
    if (::fsync(file_.handle()) != 0)
        Fail(errno);
    // Another program may have put something under that name meanwhile.
    try {
        CheckOutputPath(path_);
    } catch (...) {
        Cancel();
        throw;
    }
    if (!file_.commit())
        throw OutputFileError(path_, common::SystemReasonText(file_.errorString()));
}

void OutputFile::Cancel()
{
    // The temporary file goes when file_ is destroyed; the old file stays.
    if (file_.isOpen())
        file_.cancelWriting();
}

} // namespace boegen::output
