#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/data/Assets.h"
#include "engine/data/Log.h"
#include "engine/data/Template.h"

// Base of the items a BasePool hands out (bullets, effects, floating texts). T is the item's own
// type.
template <class T>
class PoolItemBase : public engine::Component {
 public:
  // The pool gives each new item the action that returns it.
  virtual void SetDeactivateAction(std::function<void(T*)> action) = 0;
  // Called each time the item is handed out.
  virtual void OnAllocate() = 0;
};

// A pool of reusable scene objects made from one template, held under one parent.
template <class T>
class BasePool : public engine::Component {
 public:
  std::string m_Prefab;  // the template the pool instantiates
  engine::Ref<engine::Transform> m_parent;
  std::unique_ptr<engine::ObjectPool<T>> ObjPool;
  int m_PoolDefaultSize = 5;
  int m_PoolMaxSize = 100;  // free items held at most; one more released is destroyed

  // Builds the pool; the owner calls it once before the first Get.
  void Initialized(bool collectionCheck) {
    typename engine::ObjectPool<T>::Callbacks cb;
    cb.create = [this] { return OnCreatePoolItem(); };
    cb.onGet = [this](T* item) { OnGetPoolItem(item); };
    cb.onRelease = [this](T* item) { OnReleasePoolItem(item); };
    cb.onDestroy = [this](T* item) { OnDestroyPoolItem(item); };
    ObjPool = std::make_unique<engine::ObjectPool<T>>(std::move(cb), collectionCheck, m_PoolDefaultSize,
                                                      m_PoolMaxSize);
  }

  T* Get() {
    if (!ObjPool) {
      engine::Log::Error("BasePool: Get before Initialized");
      return nullptr;
    }
    T* item = ObjPool->Get();
    if (item) item->OnAllocate();
    return item;
  }
  void Release(T* item) {
    if (ObjPool) ObjPool->Release(item);
  }
  void Clear() {
    if (ObjPool) ObjPool->Clear();
  }

  // Makes a new item from the template under the parent and gives it its return action. A name
  // with no template file makes a bare object carrying the item component (items built by code).
  virtual T* OnCreatePoolItem() {
    T* item = nullptr;
    if (PrefabIsTemplate()) {
      engine::GameObject* go = engine::Instantiate(m_Prefab, m_parent.get());
      item = go ? go->GetComponent<T>() : nullptr;
      if (!item) {
        engine::Log::Error("BasePool: template ", m_Prefab, " has no item component");
        if (go) engine::Destroy(go);
        return nullptr;
      }
    } else {
      item = engine::NewObject(m_Prefab, m_parent.get())->AddComponent<T>();
    }
    engine::Ref<BasePool> pool(this);
    item->SetDeactivateAction([pool](T* it) {
      if (pool) pool->Release(it);
    });
    return item;
  }
  virtual void OnDestroyPoolItem(T* item) { engine::Destroy(item->gameObject()); }
  virtual void OnReleasePoolItem(T* item) { item->gameObject()->SetActive(false); }
  virtual void OnGetPoolItem(T* item) { item->gameObject()->SetActive(true); }

 private:
  // A pool makes its items in bursts: whether the name is a template is looked up once for each
  // name and content generation.
  bool PrefabIsTemplate() {
    const std::uint64_t generation = engine::Assets::Generation();
    if (!prefabChecked_ || generation != checkedGeneration_ || m_Prefab != checkedPrefab_) {
      prefabIsTemplate_ = engine::TemplateExists(m_Prefab);
      checkedPrefab_ = m_Prefab;
      checkedGeneration_ = generation;
      prefabChecked_ = true;
    }
    return prefabIsTemplate_;
  }

  std::string checkedPrefab_;
  std::uint64_t checkedGeneration_ = 0;
  bool prefabChecked_ = false;
  bool prefabIsTemplate_ = false;
};
