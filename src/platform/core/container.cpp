/*
 * Looks up bindings by type and id, starting in one container and climbing to its parents, and
 * builds the objects behind them on demand. A binding is stored once and indexed by one entry per
 * bound type, so those types share one implementation while each entry keeps its own cast and
 * decorated pointer. Implementation makes or reuses the bare object; Provide casts it to the
 * requested type and wraps it in decorators. Initialize and Dispose walk the same entries to run
 * lifecycle calls.
 */
#include "platform/core/container.h"

namespace platform {

namespace {

std::string Describe(std::type_index type, const std::optional<std::string>& id) {
    std::string text = "'" + TypeName(type) + "'";
    if (id) {
        text += " with id '" + *id + "'";
    }
    return text;
}

// The classes being created right now, outermost first, to name a cycle.
std::vector<std::string>& CreationChain() {
    // One list for all containers, since creating an object in a child may create its dependencies
    // in a parent.
    static std::vector<std::string> chain;
    return chain;
}

}  // namespace

Container::~Container() { Dispose(); }

// The caller owns the child and this container keeps no record of it, so Dispose here does not
// reach it.
std::unique_ptr<Container> Container::CreateSubContainer() {
    auto child = std::make_unique<Container>();
    child->m_parent = this;
    return child;
}

void Container::AddBinding(const std::shared_ptr<detail::Binding>& binding) {
    m_bindings.push_back(binding);
    // Bind<A, B>() yields index 0 for A and 1 for B, both pointing at one binding. The builder
    // fills in id, casters and source after this call, so lookups compare the id on the binding
    // instead of using it as a key.
    for (size_t i = 0; i < binding->contracts.size(); ++i) {
        m_entries[binding->contracts[i]].push_back(std::make_shared<detail::BindingEntry>(detail::BindingEntry{binding, i, nullptr, 0}));
    }
}

std::vector<std::shared_ptr<detail::BindingEntry>> Container::LocalMatches(std::type_index type,
                                                                           const std::optional<std::string>& id) {
    // Shared pointers: creating an object may add bindings, and the entries must stay put.
    std::vector<std::shared_ptr<detail::BindingEntry>> matches;
    auto it = m_entries.find(type);
    if (it != m_entries.end()) {
        for (auto& entry : it->second) {
            if (entry->binding->id == id) {
                matches.push_back(entry);
            }
        }
    }
    return matches;
}

bool Container::HasBindingErased(std::type_index type, const std::optional<std::string>& id) const {
    for (const Container* c = this; c != nullptr; c = c->m_parent) {
        auto it = c->m_entries.find(type);
        if (it != c->m_entries.end()) {
            for (const auto& entry : it->second) {
                if (entry->binding->id == id) {
                    return true;
                }
            }
        }
    }
    return false;
}

detail::ErasedPtr Container::ResolveErased(std::type_index type, const std::optional<std::string>& id, bool optional) {
    for (Container* c = this; c != nullptr; c = c->m_parent) {
        auto matches = c->LocalMatches(type, id);
        // Ambiguity is judged inside one container: two matches here throw, while one here and one
        // in the parent resolve to the nearer.
        if (matches.size() > 1) {
            throw ContainerError("Several bindings for " + Describe(type, id) +
                                 " in one container: resolve them with ResolveAll or give them ids");
        }
        if (matches.size() == 1) {
            // The owning container provides the object, so its dependencies are looked up from
            // there and do not see bindings of the child that asked.
            return c->Provide(*matches.front(), type);
        }
    }
    if (optional) {
        return nullptr;
    }
    throw ContainerError("No binding for " + Describe(type, id));
}

std::vector<detail::ErasedPtr> Container::ResolveAllErased(std::type_index type, const std::optional<std::string>& id) {
    std::vector<detail::ErasedPtr> result;
    for (Container* c = this; c != nullptr; c = c->m_parent) {
        for (const auto& entry : c->LocalMatches(type, id)) {
            result.push_back(c->Provide(*entry, type));
        }
    }
    return result;
}

// Returns the undecorated object as a pointer to its implementation class, so it must pass through
// a caster before use as a bound type. The type argument only serves error messages.
detail::ErasedPtr Container::Implementation(detail::Binding& binding, std::type_index type) {
    if (binding.instance) {
        return binding.instance;
    }
    if (!binding.create) {
        throw ContainerError("Binding for " + Describe(type, binding.id) +
                             " has no source: use To<Impl>(), FromInstance or FromMethod");
    }
    auto& chain = CreationChain();
    // Still set when creation comes back to the same binding. If A injects B and B injects A, the
    // chain holds A and B, and the message reads "A -> B -> A".
    if (binding.creating) {
        std::string cycle;
        for (const auto& name : chain) {
            cycle += name + " -> ";
        }
        cycle += binding.implName;
        throw ContainerError("Circular dependency: " + cycle);
    }
    binding.creating = true;
    chain.push_back(binding.implName);
    // Runs on exceptions too, so a failed creation can be tried again and the chain stays
    // balanced.
    struct Guard {
        detail::Binding& binding;
        std::vector<std::string>& chain;
        ~Guard() {
            binding.creating = false;
            chain.pop_back();
        }
    } guard{binding, chain};
    detail::ErasedPtr made = binding.create(*this);
    if (!made) {
        throw ContainerError("The source of " + Describe(type, binding.id) + " gave no object");
    }
    // Stored only after creation and injection succeed, so a throwing Inject leaves nothing
    // cached.
    if (binding.single) {
        binding.instance = made;
    }
    return made;
}

detail::ErasedPtr Container::Provide(detail::BindingEntry& entry, std::type_index type) {
    detail::Binding& binding = *entry.binding;
    auto decorators = m_decorators.find(type);
    // Fixed before anything is created: decorators added during this call are left for the next
    // resolution of a single binding.
    const size_t decoratorCount = decorators == m_decorators.end() ? 0 : decorators->second.size();

    if (binding.single && entry.decorated && entry.decoratorsApplied == decoratorCount) {
        return entry.decorated;
    }
    detail::ErasedPtr object;
    size_t first = 0;
    // Resumes where the last call stopped: with one decorator applied and three declared, only
    // indexes 1 and 2 run, around the existing object.
    if (binding.single && entry.decorated) {
        object = entry.decorated;
        first = entry.decoratorsApplied;
    } else {
        detail::ErasedPtr implementation = Implementation(binding, type);
        // The cast comes first because a base class may sit at another address than the
        // implementation, and decorators read the void pointer as the requested type.
        object = binding.casters[entry.contractIndex](implementation);
    }
    for (size_t i = first; i < decoratorCount; ++i) {
        // Copied: a decorator's Inject may add decorators and move the list.
        detail::Decorator decorate = decorators->second[i];
        object = decorate(*this, object);
        decorators = m_decorators.find(type);
    }
    if (binding.single) {
        entry.decorated = object;
        entry.decoratorsApplied = decoratorCount;
    }
    return object;
}

void Container::InjectQueued() {
    // Index-based: an injected object may queue more.
    for (size_t i = 0; i < m_injectQueue.size(); ++i) {
        // Copied because queueing during the call may reallocate the vector that holds the
        // function.
        auto inject = m_injectQueue[i];
        inject(*this);
    }
    m_injectQueue.clear();
}

// Only this container's bindings without an id take part in the lifecycle.
std::vector<std::shared_ptr<detail::BindingEntry>> Container::LifecycleEntries(std::type_index type) {
    auto entries = LocalMatches(type, std::nullopt);
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a->binding->executionOrder < b->binding->executionOrder;
    });
    return entries;
}

void Container::Initialize() {
    InjectQueued();
    // Copied: creating an object may add bindings.
    auto bindings = m_bindings;
    for (auto& binding : bindings) {
        if (binding->nonLazy && !binding->contracts.empty()) {
            auto matches = LocalMatches(binding->contracts.front(), binding->id);
            for (const auto& entry : matches) {
                // Other bindings may share the type and id; only this one is wanted, and several
                // matches are no error here.
                if (entry->binding == binding) {
                    Provide(*entry, binding->contracts.front());
                }
            }
        }
    }
    const std::type_index type(typeid(IInitializable));
    for (const auto& entry : LifecycleEntries(type)) {
        if (entry->binding->initialized) {
            continue;
        }
        // Set before the object is made, so a nested Initialize skips this binding.
        entry->binding->initialized = true;
        std::static_pointer_cast<IInitializable>(Provide(*entry, type))->Initialize();
    }
}

void Container::Dispose() {
    if (m_disposed) {
        return;
    }
    // Set first, so a nested call or the destructor returns at once.
    m_disposed = true;
    const std::type_index type(typeid(IDisposable));
    auto entries = LifecycleEntries(type);
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        detail::Binding& binding = *(*it)->binding;
        // Only what was made: disposing must not create services.
        if (binding.disposed || !binding.instance) {
            continue;
        }
        binding.disposed = true;
        // Calls the bare instance, past any decorators, whereas Initialize goes through Provide
        // and therefore through them.
        std::static_pointer_cast<IDisposable>(binding.casters[(*it)->contractIndex](binding.instance))->Dispose();
    }
}

}  // namespace platform
