-- The commission rows of orders written before a row named its instalment, in both ledgers
-- (COMISSOES, the sellers', and COMIARQ, the architects').
--
-- Each row takes the instalment of its order due on its day (DATA_VENCIMENTO), the k-th row of an
-- order, ledger and day the k-th instalment, as the order posting wrote them in step. The
-- instalments the order wrote come first (the down payment, those on terms, the cash sale); rows
-- that look like a charge entered by hand (SEQU 0, not a down payment) after them; a programmed
-- instalment, split off another, owns none.
--
-- A row the posting left without a state (the down payment's and the cash sale's seller rows)
-- takes its instalment's: pending while it is open, released once it is settled, on the day of its
-- last receipt and with what was received on it.
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE VARIABLE LEDGER CHAR(1);
  DECLARE VARIABLE ROW_KEY INTEGER;
  DECLARE VARIABLE ORDER_KEY INTEGER;
  DECLARE VARIABLE DUE DATE;
  DECLARE VARIABLE PLACE INTEGER;
  DECLARE VARIABLE STATE CHAR(1);
  DECLARE VARIABLE PAID_ON DATE;
  DECLARE VARIABLE PAID DOUBLE PRECISION;
  DECLARE VARIABLE INSTALMENT INTEGER;
  DECLARE VARIABLE SETTLED CHAR(1);
  DECLARE VARIABLE LAST_RECEIPT DATE;
  DECLARE VARIABLE RECEIVED DOUBLE PRECISION;
BEGIN
  FOR SELECT 'S', CODIGO, C_VENDA, DATA_VENCIMENTO,
             ROW_NUMBER() OVER (PARTITION BY C_VENDA, DATA_VENCIMENTO ORDER BY CODIGO),
             HIST_PGTO, DATA_PGTO, VALOR_PGTO
        FROM COMISSOES
       WHERE TIPO = '2' AND C_VENDA IS NOT NULL AND DATA_VENCIMENTO IS NOT NULL AND CODCONTASR IS NULL
      UNION ALL
      SELECT 'A', CODIGO, C_VENDA, DATA_VENCIMENTO,
             ROW_NUMBER() OVER (PARTITION BY C_VENDA, DATA_VENCIMENTO ORDER BY CODIGO),
             HIST_PGTO, DATA_PGTO, VALOR_PGTO
        FROM COMIARQ
       WHERE TIPO = '2' AND C_VENDA IS NOT NULL AND DATA_VENCIMENTO IS NOT NULL AND CODCONTASR IS NULL
        INTO :LEDGER, :ROW_KEY, :ORDER_KEY, :DUE, :PLACE, :STATE, :PAID_ON, :PAID
  DO BEGIN
    INSTALMENT = NULL;
    SELECT CODIGO, HIST_PGTO, DTPGTO, VALOR_PG FROM (
        SELECT CODIGO, HIST_PGTO, DTPGTO, VALOR_PG, ROW_NUMBER() OVER (
                 ORDER BY CASE WHEN COALESCE(SEQU, 0) = 0 AND COALESCE(TIPO, '0') <> '1' THEN 1 ELSE 0 END, CODIGO) AS PLACE
          FROM CONTASR
         WHERE C_VENDA = :ORDER_KEY AND DTVEN = :DUE AND COALESCE(TIPO, '0') <> '6')
     WHERE PLACE = :PLACE
      INTO :INSTALMENT, :SETTLED, :LAST_RECEIPT, :RECEIVED;
    IF (INSTALMENT IS NOT NULL) THEN BEGIN
      IF (COALESCE(TRIM(STATE), '') = '' AND SETTLED = '1') THEN BEGIN
        STATE = '1';
        PAID_ON = LAST_RECEIPT;
        PAID = ROUND(COALESCE(RECEIVED, 0), 2);
      END ELSE IF (COALESCE(TRIM(STATE), '') = '') THEN
        STATE = '0';
      IF (LEDGER = 'S') THEN
        UPDATE COMISSOES SET CODCONTASR = :INSTALMENT, HIST_PGTO = :STATE, DATA_PGTO = :PAID_ON, VALOR_PGTO = :PAID
         WHERE CODIGO = :ROW_KEY;
      ELSE
        UPDATE COMIARQ SET CODCONTASR = :INSTALMENT, HIST_PGTO = :STATE, DATA_PGTO = :PAID_ON, VALOR_PGTO = :PAID
         WHERE CODIGO = :ROW_KEY;
    END
  END
END^
SET TERM ; ^
