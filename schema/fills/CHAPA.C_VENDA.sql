-- Slabs reserved or sold before a slab recorded the document holding it: each is held by the slab
-- document whose item saved it last in that status, the quote that reserved it ('1') or the order
-- that sold it ('2'). A slab no document lists in its status (freed at the stock, its document
-- deleted) is held by none. A slab this version already gave a document keeps it.
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE V_NUMERO VARCHAR(30);
  DECLARE V_DOCUMENTO INTEGER;
  DECLARE V_TIPO VARCHAR(1);
BEGIN
  FOR SELECT I.N_FABRICANTE, I.N_VENDAS, M.TIPO
        FROM MOVIMENTO M JOIN MOVIMENTO1 I ON I.N_VENDAS = M.CODIGO
       WHERE M.ID = '1' AND M.TIPO IN ('1', '2') AND I.N_FABRICANTE IS NOT NULL
       ORDER BY I.I_VENDAS DESC
        INTO :V_NUMERO, :V_DOCUMENTO, :V_TIPO
  DO
    UPDATE CHAPA SET C_VENDA = :V_DOCUMENTO
     WHERE NUMERO = :V_NUMERO AND STATUS = :V_TIPO AND C_VENDA IS NULL;
END^
SET TERM ; ^
