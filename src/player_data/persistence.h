#pragma once
// Things that are saved: a data model holds one record and names the key it is stored under.
// Records are IJsonRecord classes described once for the save format (json_archive.h).

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/json_archive.h"

namespace skrivo {

// Anything whose record the storage can write and read back.
class IPersistence {
public:
    virtual ~IPersistence() = default;

    // True when this run created the record because none was stored.
    virtual bool JustCreate() const = 0;
    virtual void SetJustCreate(bool value) = 0;

    // The record that is turned into JSON.
    virtual std::shared_ptr<platform::IJsonRecord> Persistence() const = 0;
    // Replaces the record (after a load). A record of another class is a programming error.
    virtual void SetPersistence(std::shared_ptr<platform::IJsonRecord> record) = 0;
    // A default record of the class this object holds; loading reads into one of these.
    virtual std::shared_ptr<platform::IJsonRecord> NewRecord() const = 0;

    // The full class name the saved records were written under ("Namespace.Class").
    virtual std::string_view FullClassName() const = 0;
};

// The preference key of a record: the full class name of its holder.
std::string GetDefaultSaveKey(const IPersistence& persistence);

struct IPersistenceExtensions {
    static std::string GetDefaultSaveKey(const IPersistence& persistence) {
        return skrivo::GetDefaultSaveKey(persistence);
    }
};

// Marks data models that the start-up binds without an installer naming them
// (see BindAutoDataModels in data_model.h).
class IAutoBindDataModel {
public:
    virtual ~IAutoBindDataModel() = default;
};

}  // namespace skrivo
