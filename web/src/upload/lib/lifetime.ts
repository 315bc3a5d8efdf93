// The span between a manager's mount and its unmount. Everything the engine sends out (service
// requests, native commands, store writes) passes through a guard of the current lifetime, so an
// unmounted manager sends nothing more and an answer that arrives after the unmount is dropped:
// the code that waited for it never runs on.

// eslint-disable-next-line @typescript-eslint/no-explicit-any
type AnyFunction = (...args: any[]) => any;

const never = <T>() => new Promise<T>(() => undefined);

export class Lifetime {
  private over = false;

  get ended(): boolean {
    return this.over;
  }

  end(): void {
    this.over = true;
  }

  /** The function, refused once the lifetime ended and with late answers dropped. */
  guard<F extends AnyFunction>(call: F): F {
    const guarded = (...args: Parameters<F>) => {
      if (this.over) return never();
      return Promise.resolve(call(...args)).then(
        (answer) => (this.over ? never() : answer),
        (error: unknown) => (this.over ? never() : Promise.reject(error)),
      );
    };
    return guarded as F;
  }

  /** A copy of the object with the named functions guarded. */
  guardAll<T extends object, K extends keyof T>(target: T, names: readonly K[]): T {
    const copy = { ...target };
    for (const name of names) {
      const value = copy[name];
      if (typeof value === "function") copy[name] = this.guard(value as AnyFunction) as T[K];
    }
    return copy;
  }
}
