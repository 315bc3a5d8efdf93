// One short message at the bottom of the window reports the outcome of an action.
import {
  createContext,
  useCallback,
  useContext,
  useEffect,
  useMemo,
  useRef,
  useState,
  type ReactNode,
} from "react";
import { CheckCircleIcon, XCircleIcon } from "../icons/icons";

export const TOAST_DURATION_MS = 2000;

export type ToastTone = "success" | "error";

interface ToastState {
  id: number;
  message: string;
  tone: ToastTone;
}

export interface ToastApi {
  /** Shows the toast in place of any other; returns a function that cancels its hiding. */
  showToast: (message: string, tone?: ToastTone) => () => void;
}

const ToastContext = createContext<ToastApi | null>(null);

export function ToastProvider({ children }: { children: ReactNode }) {
  const [toast, setToast] = useState<ToastState | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const nextId = useRef(0);

  const showToast = useCallback((message: string, tone: ToastTone = "success") => {
    if (timer.current !== null) clearTimeout(timer.current);
    const id = ++nextId.current;
    setToast({ id, message, tone });
    const handle = setTimeout(() => {
      timer.current = null;
      setToast((current) => (current?.id === id ? null : current));
    }, TOAST_DURATION_MS);
    timer.current = handle;
    return () => {
      clearTimeout(handle);
      if (timer.current === handle) timer.current = null;
    };
  }, []);

  useEffect(
    () => () => {
      if (timer.current !== null) clearTimeout(timer.current);
    },
    [],
  );

  const api = useMemo(() => ({ showToast }), [showToast]);
  return (
    <ToastContext.Provider value={api}>
      {children}
      {toast && <Toast key={toast.id} message={toast.message} tone={toast.tone} />}
    </ToastContext.Provider>
  );
}

function Toast({ message, tone }: { message: string; tone: ToastTone }) {
  return (
    <div
      role="status"
      aria-live="polite"
      className="fixed bottom-6 left-1/2 z-[500] flex max-w-[calc(100vw-32px)] -translate-x-1/2 animate-toast-in items-center gap-2 rounded-button bg-nobra-card px-4 py-2 text-[12px] font-medium text-nobra-fg ring-1 ring-nobra-border nobra-elevated"
    >
      {tone === "success" ? (
        <CheckCircleIcon className="h-4 w-4 text-nobra-green" />
      ) : (
        <XCircleIcon className="h-4 w-4 text-nobra-red" />
      )}
      <span>{message}</span>
    </div>
  );
}

export function useToast(): ToastApi {
  const api = useContext(ToastContext);
  if (!api) throw new Error("useToast must be used within ToastProvider");
  return api;
}
